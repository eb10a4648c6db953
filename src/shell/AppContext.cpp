/*
 * Builds a context on borrowed services; settings start at their defaults until LoadPrefs reads
 * the hive.
 */
#include "shell/AppContext.h"

namespace velmora::shell {

TAppContext::TAppContext(const TAppServices& services)
    : FServices(services),
      FPrefs(services.Environment),
      FEditorClipboard(services.Clipboard),
      FKeys(services.Keys) {
  FPrefs.LoadDefaults();
}

void TAppContext::LoadPrefs() {
  FPrefs.Load(FServices.Hive);
}

}  // namespace velmora::shell
