#pragma once
// One parallax layer of a battle backdrop: a row of identical copies of the layer's pictures
// inside a layer node, moved by the camera step times the layer's ratio, with copies that
// leave the screen moved to the other end so that the row never ends. Built without a layer
// it only moves its node (the units' road). No picture is made while scrolling.
#include <vector>

#include "app/views/battle/BattleBackgroundLayout.h"

namespace hm {

class Node;

class Background {
 public:
  // `screen` is the visible width and height in points; the layer node covers the screen.
  Background(Node& parent, double ratio, const BackgroundLayer* layer, Size screen);

  // Moves the layer by step × ratio to the left (a positive step scrolls the view right).
  void tick(double dt, double step);
  bool isMoveSelf() const { return moveSelf_; }

  // For tests: the copies' x in the parent, in creation order, and the next free x.
  std::vector<double> copyXs() const;
  double nextX() const { return nextX_; }
  size_t copyCount() const { return copies_.size(); }
  Node& parent() const { return *parent_; }

  // How many copies a layer of that width needs on a screen of that width.
  static int copiesFor(double width, double screenWidth);

 private:
  struct Copy {
    Node* node;
    double x;
  };
  Node* parent_;
  double ratio_;
  double width_ = 0;
  double parentX_ = 0;
  double nextX_ = 0;
  bool moveSelf_ = false;
  std::vector<Copy> copies_;
};

}  // namespace hm
