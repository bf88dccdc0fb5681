/*
 * Builds the EListError that the list templates' index checks raise.
 */
#include "platform/classes/Lists.h"

namespace rtl {

void RaiseListIndexError(int index) {
  throw EListError("List index out of bounds (" + std::to_string(index) + ")");
}

}  // namespace rtl
