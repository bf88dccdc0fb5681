#include "ide/components/IWZQDclCompsReg.h"

#include "ide/components/IWZQCompsPropEditors.h"

namespace zqdcl {

void DclCompsInitialize() { CompsPropEditorsInitialize(); }

void DclCompsRegister() { RegisterCompsPropertyEditors(); }

void DclCompsFinalize() { CompsPropEditorsFinalize(); }

}  // namespace zqdcl

extern "C" {
void zq_package_initialize() { zqdcl::DclCompsInitialize(); }
void zq_package_register() { zqdcl::DclCompsRegister(); }
void zq_package_finalize() { zqdcl::DclCompsFinalize(); }
}
