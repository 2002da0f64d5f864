/// @file The character set of typed text.
#include "host/TextLocale.h"

#include <langinfo.h>

#include <clocale>
#include <cstdlib>
#include <cstring>

namespace host {
namespace {

bool utf8Codeset() {
  const char* codeset = nl_langinfo(CODESET);
  return codeset && (std::strcmp(codeset, "UTF-8") == 0 || std::strcmp(codeset, "utf8") == 0);
}

}  // namespace

std::string useUtf8TextLocale() {
  const char* set = std::setlocale(LC_CTYPE, "");
  if (set && utf8Codeset()) return set;
  set = nullptr;
  for (const char* fallback : {"C.UTF-8", "C.utf8", "en_US.UTF-8"}) {
    set = std::setlocale(LC_CTYPE, fallback);
    if (set && utf8Codeset()) break;
    set = nullptr;
  }
  if (!set) return std::string();
  const std::string chosen = set;
  // LC_ALL outranks LC_CTYPE; as LANG it still names every other category.
  const char* all = std::getenv("LC_ALL");
  if (all && *all) {
    ::setenv("LANG", all, 1);
    ::unsetenv("LC_ALL");
  }
  ::setenv("LC_CTYPE", chosen.c_str(), 1);
  return chosen;
}

}  // namespace host
