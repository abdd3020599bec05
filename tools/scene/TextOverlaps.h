#pragma once
// What a player cannot read on a screen as drawn: words over other words, words under a
// picture or a figure drawn after them, words cut by the window's edge or by the panel that
// clips them, and lines wider than the box they are fitted to. Texts are measured by what
// their glyphs cover, read back from their own pixels, not by their widgets' boxes; a cover
// by its opaque pixels (a figure's reach past its rig's box included).
//
// It looks at the scene as the last frame drew it, from `screen` on (what stands under a
// screen is what the screen covers), and leaves out what a player does not see:
// - hidden nodes, and nodes whose opacity comes to nothing;
// - texts scrolled out of a list's view, and texts wholly outside the window;
// - texts under a backdrop: a node drawn later that paints the whole window (a dialog's dim,
//   a full-screen page) hides or dims what lies under it on purpose;
// - a cover that lets the words show through: only pixels at least 3/4 opaque hide a text,
//   so a translucent plate or a guide's shade over words is no finding, and a cover must
//   hide a fifth of one character's square (a frame grazing a line's foot is none);
// - a list's edge along its scrolling direction: a row half scrolled in is cut by design;
// - a moving text's cut: given `nextFrame`, texts are looked at after it and those that moved
//   in it (a ticker running through its window) are not cut by a fault;
// - an ancestor: a button's picture under its title, a plate under its label.
#include <functional>
#include <string>
#include <vector>

#include "engine/Geometry.h"

namespace hm {

class Node;

// One line per finding, naming the widgets and their words.
std::vector<std::string> textOverlaps(Node& scene, const Node& screen, Size window,
                                      const std::function<void()>& nextFrame = {});

// The buttons of `screen` that show, enabled and inside the window, but that a touch at their
// middle does not reach: another widget of the same screen (as `screenOf` tells) takes it.
// Another screen over a button (a dialog, a guide's wall) covers it on purpose. Touches are
// only asked about, never given: a button scrolled out of its list, whose own picture is open
// in the middle, or under a node that can tell only by taking the touch, is not looked at.
std::vector<std::string> coveredButtons(const Node& screen, Size window,
                                        const std::function<const Node*(const Node&)>& screenOf);

}  // namespace hm
