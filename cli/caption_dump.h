// What a player would read in a language other than English that is not of
// that language: a scenario's "untranslated" key.
#pragma once

#include <string>
#include <vector>

namespace engine {
class Node;
}

// Every text under `root` (shown or not: the hidden popups are built with
// their screen) that is a table's English text where the language has its
// own; every captioned picture without its caption in the language; and, in
// a language of another script, every text with Latin letters other than the
// name Tessolvane, the V key and the player's identifier.
std::vector<std::string> untranslated_texts(const engine::Node& root, int language);
