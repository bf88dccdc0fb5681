#include "ide/components/IWZQDclCompsReg.h"

namespace zqdcl {

void DclCompsInitialize() {}

void DclCompsRegister() {}

void DclCompsFinalize() {}

}  // namespace zqdcl

extern "C" {
void zq_package_initialize() { zqdcl::DclCompsInitialize(); }
void zq_package_register() { zqdcl::DclCompsRegister(); }
void zq_package_finalize() { zqdcl::DclCompsFinalize(); }
}
