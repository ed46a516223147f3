#pragma once
#include <string>
#include <string_view>

#include "platform/veklink/TPermissoes.h"

namespace pm {

class TApplication;
class TComponent;
class THostContext;
struct TRegisteredClass;

// Puts an application and its host context together: the host knows the application, and the
// application reaches the host, its dialog service, its current date and competence (F2 of the
// date edits) and the loader (F9 of the code edits). Call it again after changing the host's
// dialog service.
void AttachHost(TApplication& app, THostContext& host);

// The host context reached from a component through its application; Throws Error when none.
THostContext& HostOf(const TComponent& component);

// The logged-in user's privileges as the screens ask them: on a screen class or named right,
// for a company (the login company when omitted).
struct TControleUsuario {
    static TPermissoes getPermissoes(const TComponent& from, std::string_view right);
    static TPermissoes getPermissoes(const TComponent& from, std::string_view right, int company);
    // The right a registered class declares it is governed by; empty when it declares none (its
    // own then governs it), or when the host registers no classes.
    static std::string DireitoDeclarado(const TComponent& from, std::string_view className);
    // The right that governs the class: the declared one, else its own name.
    static std::string DireitoDaClasse(const TComponent& from, std::string_view className);
    // Whether the logged-in user may open the class, on the login company: a consult with the
    // right to consult what governs it, any other screen with any right; a data module never.
    static bool PodeAbrir(const THostContext& host, const TRegisteredClass& entry);
};

}  // namespace pm
