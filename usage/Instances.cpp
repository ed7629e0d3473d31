// The program's one usage window and one options dialog, each created at its
// first use. Here alone the two meet: the usage window is handed the dialog
// behind its button, and the dialog knows the usage window only as its owner.
#include "usage/Create.h"
#include "usage/Custom.h"

#include <memory>

namespace zentrova {

namespace {

std::unique_ptr<CreateForm> sCreate;
std::unique_ptr<CustomForm> sCustom;

} // namespace

CreateForm& Create() {
    if (!sCreate) sCreate = std::make_unique<CreateForm>();
    return *sCreate;
}

void ReleaseCreate() { sCreate.reset(); }

CustomForm& Custom() {
    if (!sCustom) sCustom = std::make_unique<CustomForm>(Create());
    return *sCustom;
}

void ReleaseCustom() { sCustom.reset(); }

} // namespace zentrova
