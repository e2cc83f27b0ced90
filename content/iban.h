#pragma once
// Account and bank identifiers of a SEPA transfer: the IBAN (ISO 13616, check digits by ISO
// 7064 mod 97-10) and the BIC (ISO 9362).

#include <string>
#include <string_view>

namespace content {

// The IBAN in its electronic form (spaces dropped, letters in upper case), or TContentError
// naming field and what is wrong: not two letters, two digits and up to 30 letters or digits; a
// country outside the SEPA schemes; a length or a part of the account other than its country's
// format gives (digits, letters); check digits outside 02 to 98 or that do not give 1 mod 97.
std::string CheckedIban(std::string_view field, std::string_view value);

// The BIC in upper case (spaces dropped), or TContentError naming field: not four letters (the
// institution), two letters (the country), two letters or digits (the location) and optionally
// three more (the branch).
std::string CheckedBic(std::string_view field, std::string_view value);

// True when the letters and digits of reference, its first four moved to its end and each letter
// written as its number (A = 10 ... Z = 35), give 1 mod 97: the check of the IBAN and of the
// creditor reference RF (ISO 11649).
bool HasMod97Check(std::string_view reference);

}  // namespace content
