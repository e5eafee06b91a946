#include "platform/qt/request_interceptor.h"

#include "platform/qt/web_schemes.h"

namespace paloma {

namespace {

// Approvals whose request never came (a load stopped before it started) are
// forgotten beyond this many, so the table stays small.
constexpr qsizetype kMostApprovals = 256;

}  // namespace

QString RequestInterceptor::keyOf(const QUrl& url) {
    return url.adjusted(QUrl::RemoveFragment).toString(QUrl::FullyEncoded);
}

void RequestInterceptor::approve(const QUrl& url) {
    if (approved_.size() >= kMostApprovals) approved_.clear();
    ++approved_[keyOf(url)];
}

void RequestInterceptor::interceptRequest(QWebEngineUrlRequestInfo& info) {
    if (WebSchemes::isEngineInternal(info.requestUrl())) {
        info.block(true);
        return;
    }
    if (info.resourceType() != QWebEngineUrlRequestInfo::ResourceTypeMainFrame) return;
    const auto found = approved_.find(keyOf(info.requestUrl()));
    if (found == approved_.end()) {
        info.block(true);
        return;
    }
    if (--found.value() == 0) approved_.erase(found);
}

}  // namespace paloma
