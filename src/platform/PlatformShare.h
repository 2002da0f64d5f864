/// @file The platform calls that share a picture with a text on a social network. Each does its
/// whole work in its constructor; creation yields null.
#pragma once

#include <cstdarg>

#include "zul/ClassRegistry.h"

/// Arguments: the text, then the picture's path (both const char*). Saves the picture and
/// opens the share screen with the text and the saved picture; opens nothing when the picture
/// could not be saved.
class OsTweet : public zul::ClassArgBase, public zul::SelfDisposing {
 public:
  explicit OsTweet(va_list args);
};

/// Arguments as OsTweet. Opens the share screen also when saving failed, then with an empty
/// picture location.
class OsFacebook : public zul::ClassArgBase, public zul::SelfDisposing {
 public:
  explicit OsFacebook(va_list args);
};
