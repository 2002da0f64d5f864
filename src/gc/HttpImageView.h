/// @file A picture widget that shows a picture given by URL, through the download cache.
#pragma once

#include <string>

#include "engine/ui/ImageView.h"
#include "gc/NodeBase.h"
#include "zul/OneHandle.h"

namespace gc {

/// Shows the cached copy at once when the cache holds a valid one; otherwise shows the
/// placeholder, asks the cache to fetch the picture and shows it when the download succeeds.
/// A failed download leaves the placeholder. A view destroyed before its download completes is
/// not called: its handle reads dead by then.
class HttpImageView : public NodeBase<engine::ui::ImageView>, public zul::OneHandlePre {
 public:
  /// An application asset.
  static constexpr const char* kPlaceholder = "img/default_ptr_rotate.png";

  /// A view (in the release pool, touch disabled) loading url.
  static HttpImageView* create(const std::string& url);
  /// A view that loads nothing yet.
  static HttpImageView* create();

  /// Shows the picture of url; may be called again for another picture.
  void load(const std::string& url);
  /// The picture of the current URL is settled: shown from the cache, or its download ended,
  /// with or without success.
  bool isLoadEnd() const { return m_loadEnd; }
  /// The picture of the current URL is on show (not the placeholder).
  bool hasPicture() const { return m_hasPicture; }

  HttpImageView() = default;

 protected:
  ~HttpImageView() override = default;

 private:
  void onLoaded(const std::string& url, int code);

  bool m_loadEnd = false;
  bool m_hasPicture = false;
  std::string m_url;
};

}  // namespace gc
