#pragma once

namespace pm {

class TApplication;
class TComponent;
class THostContext;

// Puts an application and its host context together: the host knows the application, and the
// application reaches the host, its dialog service, its current date and competence (F2 of the
// date edits) and the loader (F9 of the code edits). Call it again after changing the host's
// dialog service.
void AttachHost(TApplication& app, THostContext& host);

// The host context reached from a component through its application; Throws Error when none.
THostContext& HostOf(const TComponent& component);

}  // namespace pm
