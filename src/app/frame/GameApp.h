#pragma once
// The game's application: on creation it seeds the random source, picks the language (the
// stored choice, else the device's when it is supported, else the first), puts the
// language's folders on the search paths and loads the text tables.
#include "app/frame/AppBase.h"

namespace hm {

class GameApp : public AppBase {
 public:
  static std::unique_ptr<AppBase> make(AppContext& context, AppHost& host) {
    return AppBase::create<GameApp>(context, host);
  }

 protected:
  void onCreate() override;

 private:
  std::string chooseLanguage() const;
};

}  // namespace hm
