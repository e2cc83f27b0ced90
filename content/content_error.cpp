/*
 * Joins the field's name and the English reason into what(), and keeps the field and the
 * Portuguese reason separately.
 */
#include "content/content_error.h"

namespace content {

TContentError::TContentError(std::string_view field, const std::string& english,
                             std::string portuguese)
    : std::runtime_error(std::string(field) + ": " + english),
      FField(field),
      FPortuguese(std::move(portuguese)) {}

}  // namespace content
