#pragma once

#include <QObject>
#include <QStringList>
#include <QUrl>

namespace paloma {

// Takes the place of the desktop's address opener for the common schemes, so
// that no address the engine passes on ever leaves the kiosk.
class UrlHandlerSink : public QObject {
    Q_OBJECT
public:
    explicit UrlHandlerSink(QObject* parent = nullptr);
    ~UrlHandlerSink() override;

    int swallowed() const { return swallowed_; }

public Q_SLOTS:
    void openUrl(const QUrl& url);

private:
    QStringList schemes_;
    int swallowed_ = 0;
};

}  // namespace paloma
