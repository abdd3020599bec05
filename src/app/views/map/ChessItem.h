#pragma once
// A piece on a board map, made from its data record and the side it plays for: where it
// stands, what kind of piece it is, and its state on the board (turned, opened, drawn). The
// boss map keeps its pieces this way while the board game itself is still to come.
//
//   const ChessItem piece(Value{{"id", 7}, {"x", 3}, {"y", 5}, {"type", 2}}, 1);
//   if (piece.getType() == 2) place(piece.getX(), piece.getY());
#include "base/Value.h"

namespace hm {

class Node;

class ChessItem {
 public:
  ChessItem(Value record, int camp);

  int getType() const { return type_; }
  int getX() const { return x_; }
  int getY() const { return y_; }
  int id() const { return id_; }
  int camp() const { return camp_; }
  const Value& record() const { return record_; }
  int rotation() const { return rotation_; }
  bool opened() const { return open_; }
  // The piece's figure on the board; none until the board draws it.
  Node* sprite() const { return sprite_; }

 private:
  Value record_;
  int id_ = 0;
  int x_ = 0;
  int y_ = 0;
  int type_ = 0;
  int camp_ = 0;
  int rotation_ = 0;
  bool open_ = false;
  Node* sprite_ = nullptr;
};

}  // namespace hm
