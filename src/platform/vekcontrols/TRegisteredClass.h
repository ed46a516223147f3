#pragma once
#include <functional>
#include <string>

#include "platform/ui/TComponent.h"
#include "platform/ui/TComponentDeleter.h"

namespace pm {

// What a registered class is, so that a host can list them (menus, the task scheduler).
enum class TClassKind { Screen, Consult, Process, Report, Task, DataModule };

// Builds an instance with its owner; the registry then hands it to the owner.
using TClassFactory = std::function<TOwnedPtr<TComponent>(TComponent* owner)>;

struct TRegisteredClass {
    std::string name;
    TClassKind kind = TClassKind::Screen;
    std::string caption;
    TClassFactory factory;
    // Where a person finds it in a host's menu: the subsystem's title, a submenu after each "/"
    // ("Tabelas/INSS"); empty: under its kind.
    std::string group;
    // The class whose right governs it (a consult checks the right of the register it serves);
    // empty: its own. The menu shows it, and it opens, to whoever holds that right.
    std::string right;
    // A screen that carries its work to the end with no one watching (TExecutavelSemTela).
    bool executavelSemTela = false;

    const std::string& Right() const { return right.empty() ? name : right; }
    // It runs unattended by its named values (paymodule run, the scheduler): every process,
    // report and task, and the screens that carry their work by themselves.
    bool Automatica() const {
        return executavelSemTela || kind == TClassKind::Process || kind == TClassKind::Report || kind == TClassKind::Task;
    }
};


}  // namespace pm
