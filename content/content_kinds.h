#pragma once
// Every kind of content as one table: its name on the command line, its Portuguese caption, its
// fields (name, caption, kind) and how the text is built from their values. The command line,
// the batch's columns and the window's assistant all go through it, so they agree.

#include <functional>
#include <map>
#include <span>
#include <string>
#include <string_view>

#include "content/built_content.h"

namespace content {

enum class TFieldKind {
  kText,      // one line
  kLongText,  // line breaks allowed
  kFlag,      // yes or no
  kSecurity,  // wpa (also wpa2, wpa3), wep or none (also nopass), in any case
};

struct TContentField {
  std::string_view Name;         // "ssid": --ssid on the command line
  std::string_view Caption;      // "Nome da rede (SSID)"
  std::string_view Description;  // "the network's name", for the command line's help
  TFieldKind Kind;
  bool Required;
};

// Field name to value (UTF-8); a field left out is empty. A flag is yes when its value is one of
// 1, yes, true, sim, x (any case) and no when empty or 0, no, false, não, nao.
using TFieldValues = std::map<std::string, std::string, std::less<>>;

struct TContentKind {
  std::string_view Name;     // "wifi"
  std::string_view Caption;  // "Rede Wi-Fi"
  std::span<const TContentField> Fields;
  TBuiltContent (*Build)(const TFieldValues& values);
};

std::span<const TContentKind> ContentKinds();

// The kind named name, or nullptr.
const TContentKind* FindContentKind(std::string_view name);

// The field of kind named name, or nullptr.
const TContentField* FindField(const TContentKind& kind, std::string_view name);

// The kinds' names, as "wifi, contact, ...", for messages.
std::string ContentKindNames();

}  // namespace content
