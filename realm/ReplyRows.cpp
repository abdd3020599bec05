/*
 * Turns the rows of a query into records, pairing the listed columns with the selected ones purely
 * by position.
 */
#include "realm/ReplyRows.h"

namespace hm::realm {

Value replyRow(const Statement& statement, std::initializer_list<ReplyColumn> columns) {
  Value row = Value::record();
  // Reordering the SELECT means reordering the column list too.
  int index = 0;
  for (const ReplyColumn& column : columns) {
    if (column.kind == ReplyColumn::Text) {
      row.set(column.field, statement.text(index));
    } else {
      row.set(column.field, statement.integer(index));
    }
    ++index;
  }
  return row;
}

Value replyRows(Statement& statement, std::initializer_list<ReplyColumn> columns) {
  // A query without rows gives an empty list.
  Value rows = Value::list();
  while (statement.step()) rows.push(replyRow(statement, columns));
  return rows;
}

}  // namespace hm::realm
