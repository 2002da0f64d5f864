/// @file Actions on a node's opacity and colour (lights are nodes too: a tint drives their colour).
#pragma once

#include <cstdint>

#include "engine/action/Action.h"
#include "engine/base/Color.h"

namespace engine {

// Declares timed changes of opacity and colour that share one pattern: the constructor stores the
// goal or the amounts, startWithTarget captures the node's present value, and update blends
// between them. An object therefore holds the state of one run, and starting it again replaces the
// captured value.
class FadeTo : public ActionInterval {
 public:
  static FadeTo* create(float duration, uint8_t opacity);

  FadeTo* clone() const override;
  void startWithTarget(Node* target) override;
  void update(float t) override;

  FadeTo(float duration, uint8_t opacity) : ActionInterval(duration), m_to(opacity) {}

 protected:
  uint8_t m_to;
  uint8_t m_from = 0;
};

// Fades from whatever opacity the node has at the start, not from 0; a node already at 255 shows
// no change.
class FadeIn : public FadeTo {
 public:
  static FadeIn* create(float duration);
  FadeIn* clone() const override;
  FadeTo* reverse() const override;
  explicit FadeIn(float duration) : FadeTo(duration, 255) {}
};

class FadeOut : public FadeTo {
 public:
  static FadeOut* create(float duration);
  FadeOut* clone() const override;
  FadeTo* reverse() const override;
  explicit FadeOut(float duration) : FadeTo(duration, 0) {}
};

class TintTo : public ActionInterval {
 public:
  static TintTo* create(float duration, const Color3B& color);
  static TintTo* create(float duration, uint8_t r, uint8_t g, uint8_t b);

  TintTo* clone() const override;
  void startWithTarget(Node* target) override;
  void update(float t) override;

  TintTo(float duration, const Color3B& color) : ActionInterval(duration), m_to(color) {}

 private:
  Color3B m_to;
  Color3B m_from;
};

/// Adds signed amounts to each channel (the result is kept in 0..255).
class TintBy : public ActionInterval {
 public:
  static TintBy* create(float duration, int16_t dr, int16_t dg, int16_t db);

  TintBy* clone() const override;
  TintBy* reverse() const override;
  void startWithTarget(Node* target) override;
  void update(float t) override;

  TintBy(float duration, int16_t dr, int16_t dg, int16_t db)
      : ActionInterval(duration), m_dr(dr), m_dg(dg), m_db(db) {}

 private:
  // Signed and wider than a channel, so a full change of -255 or 255 fits.
  int16_t m_dr, m_dg, m_db;
  Color3B m_from;
};

}  // namespace engine
