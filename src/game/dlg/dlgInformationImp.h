/// @file The news window: a banner picture and a comment, both fetched from the game's server
/// when it opens.
#pragma once

#include <cstdarg>

#include "game/dlg/dlgBase.h"

namespace gc {
class HttpImageView;
}

namespace game {

/// Made by name ("dlgInformation") with (x, y), the point it opens from. Without the server
/// it shows the layout's own text and the banner's placeholder.
class dlgInformationImp : public dlgBase {
 public:
  static constexpr const char* kLayout = "res/UIInformationMain.csb";
  static constexpr const char* kBanner = "train/android/info_banner.jpg";
  static constexpr const char* kComment = "train/android/info_comment.txt";

  explicit dlgInformationImp(va_list args);

  /// The banner's loading picture goes once its download has ended without a banner.
  void onExecute(float dt) override;

 protected:
  ~dlgInformationImp() override = default;

 private:
  gc::HttpImageView* m_banner = nullptr;  // in the work panel
};

}  // namespace game
