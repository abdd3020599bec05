#pragma once
// Rows of a query turned into the records a reply carries: each column gets the field name
// the client reads, and is read as a number or as text.
//
//   auto st = store.prepare("SELECT idx, troop FROM troops WHERE guid = ?");
//   st.with(guid);
//   Value list = replyRows(st, {{"idx"}, {"troop", Column::Text}});
#include <initializer_list>

#include "base/Value.h"
#include "realm/Statement.h"

namespace hm::realm {

struct ReplyColumn {
  enum Kind { Number, Text };
  const char* field;
  Kind kind = Number;
};

namespace Column {
inline constexpr ReplyColumn::Kind Text = ReplyColumn::Text;
}

// The current row, column by column in query order.
Value replyRow(const Statement& statement, std::initializer_list<ReplyColumn> columns);
// Every row the statement still yields, as a list.
Value replyRows(Statement& statement, std::initializer_list<ReplyColumn> columns);

}  // namespace hm::realm
