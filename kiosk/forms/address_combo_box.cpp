/*
 * Runs the popup callback before the drop-down list opens.
 */
#include "kiosk/forms/address_combo_box.h"

namespace paloma {

void AddressComboBox::showPopup() {
    if (onPopup_) onPopup_();
    QComboBox::showPopup();
}

}  // namespace paloma
