/// @file The typewriter text view's implementation, registered as "gc::GCTextView".
#pragma once

#include <string>

#include "gc/GCTextView.h"
#include "zul/ActionReceiver.h"

namespace gc {

class GCTextViewImp : public GCTextView, public call::ActionReceiver {
 public:
  /// The typing: one step per frame while text is pending.
  struct ACT_TextPut : call::Action {
    ACT_TextPut() : Action("ACT_TextPut") {}
    /// Seconds gathered towards the next character; pauses drive it below 0.
    float time = 0.0f;
  };

  GCTextViewImp();

  void setFont(const std::string& path, int size) override;
  void setFontMargin(float x, float y) override;
  void setTypeSpeed(float seconds) override { m_typeSpeed = seconds; }
  void clear() override;
  void setText(const std::string& text, CharCallback onChar) override;
  bool isTextEnd() const override { return m_pending.empty(); }
  void setTextColor(const engine::Color4B& color) override { m_textColor = color; }
  void setOutline(const engine::Color4B& color, int size) override;
  void setShadow(const engine::Color4B& color, const engine::Size& offset) override;

  /// Steps the typing; scheduled every frame from construction.
  void execute(float dt);

  void action(ACT_TextPut& act, call::ActionStart);
  void action(ACT_TextPut& act, call::ActionLoop);
  void action(ACT_TextPut&, call::ActionEnd) {}

 protected:
  ~GCTextViewImp() override = default;

 private:
  /// Takes "~", the command letter and three characters off the pending text.
  void runCommand();
  /// The first UTF-8 character of the pending text, taken off it.
  std::string takeCharacter();
  void placeLabel(const std::string& character);
  void newLine();

  std::string m_fontPath;
  int m_fontSize = 0;
  float m_marginX = 0.0f;
  float m_lineHeight = 0.0f;
  float m_typeSpeed = 0.05f;
  CharCallback m_onChar;
  engine::Color4B m_textColor{255, 255, 255, 255};
  bool m_outlineOn = false;
  engine::Color4B m_outlineColor{0, 0, 0, 0};
  int m_outlineSize = 0;
  bool m_shadowOn = false;
  engine::Color4B m_shadowColor{0, 0, 0, 0};
  engine::Size m_shadowOffset;
  std::string m_pending;
  float m_cursorX = 0.0f;
  float m_cursorY = 0.0f;
  bool m_justWrapped = false;
};

}  // namespace gc
