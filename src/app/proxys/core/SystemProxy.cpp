/*
 * Applies a new language in a fixed order: the switch comes first, so that redrawing listeners and
 * the configuration request already work with it.
 */
#include "app/proxys/core/SystemProxy.h"

#include "app/frame/AppBase.h"
#include "app/frame/ClassRegistry.h"
#include "app/proxys/core/ConfigProxy.h"
#include "base/Log.h"
#include "platform/Settings.h"

namespace hm {

HM_REGISTER_SERVICE(SystemProxy);

void SystemProxy::changeTo(const std::string& code) {
  app().switchLanguage(code);
  settings().setString("language", code);
  // A failed write is only logged; the running game still changes its language.
  if (Status flushed = settings().flush(); !flushed) logWarning("SystemProxy", flushed.error());
  dispatch(LanguageChanged{code});
  app().createProxy<ConfigProxy>()->init();
}

}  // namespace hm
