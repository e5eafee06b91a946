/*
 * Builds an RFS in which resource addresses are checked against the list.
 */
#include "filtvault/filtvault.h"

namespace paloma {

RFS CreateFiltvaultRfs() {
    return RFS(ResourceAddresses::Listed);
}

}  // namespace paloma
