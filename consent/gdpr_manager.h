// Decides once per start whether the player must be asked for privacy
// consent, remembers the answer in the stored settings and opens the page
// that explains it. One per process, made on first use.
#pragma once

#include <string>

// Country codes in which consent must be asked: ISO 3166 two-letter codes and,
// in the same order, their three-letter codes. A code is compared whole,
// without regard to case.
extern const char* const kGdprCountries[31];
extern const char* const kGdprCountries3[31];
// Whether `code` (two or three letters, any case, surrounding blanks ignored) names a listed country.
bool gdpr_listed_country(const std::string& code);

class GdprManager {
 public:
  static GdprManager* getInstance();
  // Releases the instance; the next getInstance makes a fresh one.
  static void purgeGdprManager();

  // The start-up decision: true when the consent screen must come first (no answer recorded yet and the
  // country listed). An unknown or unlisted country records nothing, so a later start from a listed one asks.
  bool checkGdprOn();

  // The player's answers: agreed, or declined (the game goes on without consent; the options slide asks again).
  void setAgree();
  void setDisAgree();
  // Whether consent applies on this device (a listed country): the options slide then offers the question.
  bool consentApplies() const { return isEu && !countryUnknown; }
  // Whether an answer is recorded: agreed ("GDPR_AGREE") or declined ("GDPR_CHECK_ON" off without agreement).
  bool answerRecorded() const { return getGdprAgree() || !getGdprCheckOn(); }
  void setNoEu();
  void setGdprAgree(bool agree);
  void setGdprCheckOn(bool check_on);
  bool getGdprAgree() const;
  bool getGdprCheckOn() const;
  std::string getCountry() const;
  void setCountry(const std::string& country);
  bool isEuCountry() const;
  // Asks the host to open the consent-description page.
  void goDetailView() const;
  // The page's address: the consent server (a setting) and its fixed path.
  std::string detail_url() const;

  bool isEu = false;
  bool countryUnknown = false;
  bool consentOn = false;
  bool showConsent = false;

 private:
  GdprManager() = default;
  void init();
  int ref_count_ = 1;
};

// Stored settings of the consent manager.
constexpr const char* kGdprCountryKey = "GDPR_COUNTRY";
constexpr const char* kGdprAgreeKey = "GDPR_AGREE";
constexpr const char* kGdprCheckOnKey = "GDPR_CHECK_ON";
// The consent server's address, a setting that a build or a player may change;
// the page lies at kGdprDetailPath on it.
constexpr const char* kGdprServerKey = "GDPR_SERVER";
constexpr const char* kGdprDefaultServer = "https://consent.quorvan.com";
constexpr const char* kGdprDetailPath = "/GdprServer/aosdesc.html";
