#pragma once
// One query parameter of a URL.
#include <string>
#include <string_view>

namespace wx {

struct URLParams {
  // The text after the last "paramName=" in the url (matched as plain text anywhere), up to the
  // next "&" or the end; "" when either is empty or the name does not occur.
  static std::string GetURLParam(std::string_view paramName, std::string_view url);
};

}  // namespace wx
