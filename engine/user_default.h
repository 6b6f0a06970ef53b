// Small persistent settings: one JSON object in "settings.json" of the
// writable directory, loaded on first use and written atomically on flush.
#pragma once

#include <nlohmann/json.hpp>
#include <string>

namespace engine {

class UserDefault {
 public:
  static UserDefault& instance();

  // A value of another type reads as the default.
  std::string get_string_for_key(const std::string& key, const std::string& default_value = "");
  void set_string_for_key(const std::string& key, const std::string& value);
  int get_integer_for_key(const std::string& key, int default_value = 0);
  void set_integer_for_key(const std::string& key, int value);
  bool get_bool_for_key(const std::string& key, bool default_value = false);
  void set_bool_for_key(const std::string& key, bool value);
  double get_double_for_key(const std::string& key, double default_value = 0);
  void set_double_for_key(const std::string& key, double value);
  bool has_key(const std::string& key);
  void delete_value_for_key(const std::string& key);

  // Writes the file (temp file in the same folder, fsync, rename, fsync of the
  // folder). False when it cannot be written.
  bool flush();
  // Drops unsaved changes and reads the file again.
  void reload();
  bool has_unsaved_changes() const { return dirty_; }
  std::string file_path() const;

 private:
  UserDefault() = default;
  void ensure_loaded();
  nlohmann::json values_ = nlohmann::json::object();
  std::string loaded_from_;
  bool loaded_ = false;
  bool dirty_ = false;
};

}  // namespace engine
