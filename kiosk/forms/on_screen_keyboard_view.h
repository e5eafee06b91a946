#pragma once

#include <QWidget>
#include <vector>

#include "kiosk/shell/main_window_model.h"

class QPushButton;

namespace paloma {

class OnScreenKeyboard;

// The on-screen keyboard panel (OS_KBD) for a touch screen: a grey panel with
// the close button and the 61 keys, placed from the model's twips with the
// screen's resolution. Keys never take the focus, so the control being typed
// into keeps it; every press goes to the keyboard presenter.
class OnScreenKeyboardView : public QWidget {
    Q_OBJECT
public:
    // `parent` is the main window: the panel's place is in its coordinates.
    explicit OnScreenKeyboardView(QWidget* parent = nullptr);

    void bind(MainWindowModel& model, OnScreenKeyboard& keyboard);
    // Re-reads the panel's place, visibility and the key captions.
    void refresh();

    // Types one stroke into a widget as key presses and releases, one pair
    // per character: how a target other than the address box (a page, a field
    // of another window) receives the keyboard's strokes. Nothing when
    // `widget` is null.
    static void TypeInto(QWidget* widget, const KeyInput& input);

private:
    void buildKeys();
    void placeKeys();

    MainWindowModel* model_ = nullptr;
    OnScreenKeyboard* keyboard_ = nullptr;
    QPushButton* command2_ = nullptr;
    std::vector<QPushButton*> keys_;  // cmdKey, by element number
    double placedDpi_ = 0.0;
};

}  // namespace paloma
