#pragma once
// The pictures of portraits and their frames, by id: a portrait shows the face of the hero
// its row names; a hero the tables do not know shows a hooded stranger.
#include <string>

namespace hm {

struct GameData;

class Portraits {
 public:
  static std::string head(const GameData& data, int headId);
  static std::string frame(const GameData& data, int frameId);
};

}  // namespace hm
