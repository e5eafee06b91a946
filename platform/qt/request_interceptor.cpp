#include "platform/qt/request_interceptor.h"

#include "platform/qt/web_schemes.h"

namespace paloma {

void RequestInterceptor::interceptRequest(QWebEngineUrlRequestInfo& info) {
    if (WebSchemes::isEngineInternal(info.requestUrl())) info.block(true);
}

}  // namespace paloma
