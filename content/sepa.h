#pragma once
// A SEPA credit transfer as the EPC's quick-response guideline (EPC069-12) sets it, version 002
// in UTF-8: the lines BCD, 002, 1, SCT, BIC, name, IBAN, EUR amount, purpose, creditor
// reference, remittance text and information for the payer, separated by LF, the empty ones at
// the end left out (CR LF may separate them too). At most 331 bytes, counted with CR LF, so that
// the text fits however it is written; and level M or higher, which banking apps expect.

#include <string>

#include "content/built_content.h"

namespace content {

struct TSepaTransfer {
  std::string Name;        // the beneficiary, 1 to 70 characters
  std::string Iban;        // spaces allowed
  std::string Bic;         // optional
  std::string Amount;      // euros: 0.01 to 999999999.99, at most 2 decimals ("," or "."); optional
  std::string Purpose;     // optional ISO 20022 purpose code, 4 letters or digits
  std::string Reference;   // optional creditor reference, up to 35 (an RF one is checked)
  std::string Remittance;  // optional text, up to 140; not with Reference
  std::string Information;  // optional note for the payer, up to 70
};

// The text with kM as its minimum level, or TContentError naming the field ("name", "iban",
// "bic", "amount", "purpose", "reference", "remittance", "information", or "sepa" when the whole
// is over 331 bytes).
TBuiltContent SepaContent(const TSepaTransfer& transfer);

}  // namespace content
