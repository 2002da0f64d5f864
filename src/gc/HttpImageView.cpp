/// @file A picture widget that shows a picture given by URL.
#include "gc/HttpImageView.h"

#include "gc/CacheManager.h"

namespace gc {

HttpImageView* HttpImageView::create(const std::string& url) {
  HttpImageView* view = create();
  view->load(url);
  return view;
}

HttpImageView* HttpImageView::create() {
  auto* view = new HttpImageView();
  view->setTouchEnabled(false);
  return view;
}

void HttpImageView::load(const std::string& url) {
  m_loadEnd = false;
  m_hasPicture = false;
  m_url = url;
  CacheManager* cache = CacheManager::getReference();
  if (cache && cache->isData(url)) {
    loadTexture(cache->getPath(url));
    m_loadEnd = true;
    m_hasPicture = true;
    return;
  }
  loadTexture(kPlaceholder);
  if (!cache) {
    m_loadEnd = true;
    return;
  }
  cache->sendGetBinaryData(
      *this, url, [this, url](int code, void*) { onLoaded(url, code); }, -1);
}

void HttpImageView::onLoaded(const std::string& url, int code) {
  // A download for a URL the view has since left must not put its picture (or the unsettled
  // state of the current one) on show.
  if (url != m_url) return;
  CacheManager* cache = CacheManager::getReference();
  if (code == 200 && cache) {
    loadTexture(cache->getPath(m_url));
    m_hasPicture = true;
  }
  m_loadEnd = true;
}

}  // namespace gc
