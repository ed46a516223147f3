/*
 * Rejects the reading: Le ignores its arguments and throws Error with kMensagem, so its callers
 * never receive a list.
 */
#include "esocial/import/ILeitorDeclaracoesECAC.h"

#include "platform/core/Error.h"

namespace pm {

std::vector<ILeitorDeclaracoesECAC::TDeclaracao> TLeitorDeclaracoesECACIndisponivel::Le(const std::string&, const TAcesso&,
                                                                                       int, int) {
    throw Error(kMensagem);
}

}  // namespace pm
