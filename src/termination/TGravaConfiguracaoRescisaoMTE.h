#pragma once
#include <cstdint>
#include <functional>

#include "platform/staff/managers/ConfiguracaoRescisaoMTEPadrao.h"

namespace pm {

class DbContext;
class TConfigVerbasMGR;
struct SqlCommand;

// Writes the models of the MTE termination slip, each write whole with its audit entry in one unit
// of work: the default models restored, or a group's pay items replaced.
class TGravaConfiguracaoRescisaoMTE {
public:
    // `aposComando` follows the restoration's steps (a progress window).
    static void Restaura(DbContext& db, const std::function<void(TEtapaRestauraMTE)>& aposComando,
                         const SqlCommand& auditoria);
    // The group `chave`'s pay items become those of `lista`; the audit entry, when there is one.
    static void GravaVerbas(DbContext& db, TConfigVerbasMGR& lista, int64_t chave, const SqlCommand* auditoria);
};

}  // namespace pm
