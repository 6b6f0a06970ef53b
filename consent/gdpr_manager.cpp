/*
 * Decides whether the privacy question has to be asked and keeps its answer in the user settings.
 * When the single instance is made it stores the device's country and compares it with two lists
 * of codes. checkGdprOn() then raises showConsent if the question is due, and setAgree() or
 * setDisAgree() records the result. The settings hold the lasting state; consentOn and the other
 * fields are working copies that have to be kept in step with them.
 */
#include "consent/gdpr_manager.h"

#include <cctype>
#include <string>

#include "engine/user_default.h"
#include "state/host_calls.h"

// The same 31 countries in the same order as the three-letter table below. A country has to be
// entered in both, and the size 31 is repeated in the search loop.
const char* const kGdprCountries[31] = {"AT", "BG", "BE", "CZ", "CY", "DK", "DE", "ES", "EE", "FR", "FI",
                                        "GB", "GR", "HR", "HU", "IE", "IT", "LT", "LU", "LV", "MT", "NL",
                                        "PL", "PT", "RO", "SE", "SI", "SK", "IS", "LI", "NO"};
const char* const kGdprCountries3[31] = {"AUT", "BGR", "BEL", "CZE", "CYP", "DNK", "DEU", "ESP", "EST", "FRA", "FIN",
                                         "GBR", "GRC", "HRV", "HUN", "IRL", "ITA", "LTU", "LUX", "LVA", "MLT", "NLD",
                                         "POL", "PRT", "ROU", "SWE", "SVN", "SVK", "ISL", "LIE", "NOR"};

namespace {

GdprManager* g_instance = nullptr;

engine::UserDefault& settings() { return engine::UserDefault::instance(); }

bool same_letter(char a, char b) {
  // The casts matter because std::toupper is undefined for negative values, which a plain char can
  // hold.
  return std::toupper(static_cast<unsigned char>(a)) == std::toupper(static_cast<unsigned char>(b));
}

bool is_null_text(const std::string& text) {
  static const char kNull[] = "null";
  if (text.size() != 4) return false;
  for (size_t i = 0; i < 4; ++i)
    if (!same_letter(text[i], kNull[i])) return false;
  return true;
}

bool same_code(const std::string& code, const char* listed) {
  const size_t n = std::char_traits<char>::length(listed);
  // Comparing lengths first keeps the loop inside both strings and stops a code from matching on
  // its beginning alone.
  if (code.size() != n) return false;
  for (size_t i = 0; i < n; ++i)
    if (!same_letter(code[i], listed[i])) return false;
  return true;
}

}  // namespace

// Blanks are dropped wherever they stand, then the length picks the table: " de\n" becomes "de"
// and matches DE, "deu" is looked up among the three-letter codes. Any other length, such as the
// four letters of "null", is not listed.
bool gdpr_listed_country(const std::string& text) {
  std::string code;
  for (char c : text)
    if (c != ' ' && c != '\t' && c != '\r' && c != '\n') code += c;
  const char* const* table = code.size() == 2 ? kGdprCountries : code.size() == 3 ? kGdprCountries3 : nullptr;
  if (!table) return false;
  for (int i = 0; i < 31; ++i)
    if (same_code(code, table[i])) return true;
  return false;
}

GdprManager* GdprManager::getInstance() {
  if (!g_instance) {
    g_instance = new GdprManager();
    g_instance->init();
  }
  return g_instance;
}

void GdprManager::purgeGdprManager() {
  // Deletes the instance once the count reaches zero and clears the pointer, so the next
  // getInstance() builds a new one. getInstance() itself does not raise the count.
  if (g_instance && --g_instance->ref_count_ <= 0) {
    delete g_instance;
    g_instance = nullptr;
  }
}

void GdprManager::init() {
  const std::string country = gdpr_getDeviceCountry();
  // Has to come before isEuCountry(), which reads the country back from the settings and would
  // otherwise judge the one stored earlier.
  setCountry(country);
  consentOn = getGdprAgree();
  isEu = isEuCountry();
  countryUnknown = country.empty() || is_null_text(country);
  showConsent = false;
}

// True only when the question must be shown now. With a recorded answer consentOn keeps the value
// just read from the settings.
bool GdprManager::checkGdprOn() {
  consentOn = getGdprAgree();
  if (answerRecorded()) return false;
  if (consentApplies()) {
    consentOn = true;  // applies, to be asked
    showConsent = true;
    return true;
  }
  // Outside the listed countries (or not known): nothing is asked and nothing recorded.
  consentOn = false;
  return false;
}

void GdprManager::setAgree() {
  // Two keys are needed because the agree key reads false both before any answer and after
  // declining. The check-on key reads true until something is stored, so the pair goes from false
  // and true to true and false on agreeing, or to false and false on declining.
  settings().set_bool_for_key(kGdprAgreeKey, true);
  settings().set_bool_for_key(kGdprCheckOnKey, false);
  settings().flush();
  consentOn = true;
}

void GdprManager::setDisAgree() {
  // Declined is an answer: the start does not ask again, the options slide does.
  settings().set_bool_for_key(kGdprAgreeKey, false);
  settings().set_bool_for_key(kGdprCheckOnKey, false);
  settings().flush();
  consentOn = false;
}

// Stores the same pair of values as setDisAgree(), so the settings alone cannot tell the two cases
// apart.
void GdprManager::setNoEu() {
  setGdprAgree(false);
  setGdprCheckOn(false);
  consentOn = false;
}

void GdprManager::setGdprAgree(bool agree) {
  settings().set_bool_for_key(kGdprAgreeKey, agree);
  settings().flush();
}

void GdprManager::setGdprCheckOn(bool check_on) {
  settings().set_bool_for_key(kGdprCheckOnKey, check_on);
  settings().flush();
}

bool GdprManager::getGdprAgree() const { return settings().get_bool_for_key(kGdprAgreeKey, false); }

bool GdprManager::getGdprCheckOn() const { return settings().get_bool_for_key(kGdprCheckOnKey, true); }

std::string GdprManager::getCountry() const { return settings().get_string_for_key(kGdprCountryKey, ""); }

void GdprManager::setCountry(const std::string& country) {
  settings().set_string_for_key(kGdprCountryKey, country);
  settings().flush();
}

bool GdprManager::isEuCountry() const { return gdpr_listed_country(getCountry()); }

std::string GdprManager::detail_url() const {
  // Falls back to the default server when none is stored. All trailing slashes are removed, so the
  // path is joined the same way whether the server was stored with none, one or several.
  std::string server = settings().get_string_for_key(kGdprServerKey, kGdprDefaultServer);
  while (!server.empty() && server.back() == '/') server.pop_back();
  return server + kGdprDetailPath;
}

void GdprManager::goDetailView() const { gdpr_openUrl(detail_url()); }
