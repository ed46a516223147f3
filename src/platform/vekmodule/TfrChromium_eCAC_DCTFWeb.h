#pragma once
#include <functional>
#include <string>

#include "platform/vekmodule/TDadosDCTFWeb.h"

namespace pm {

class TComponent;

// The embedded browser that navigates the e-CAC portal inside the program. This installation has
// no embedded browser runtime: created, it reports at once, through the feedback callback, that it
// is not available, which ends the run (step 18 with the message).
class TfrChromium_eCAC_DCTFWeb {
public:
    static constexpr const char* kIndisponivel =
        "O navegador embutido do e-CAC não está disponível nesta instalação. Use o robô de navegação para baixar os "
        "documentos da DCTFWeb.";

    using TLog = std::function<void(const std::string&)>;
    using TFeedBack = std::function<void(int passo, const std::string& mensagem, bool tentarNovamente)>;

    TfrChromium_eCAC_DCTFWeb(TComponent* owner, const TDadosDCTFWeb& dados, TLog log, TFeedBack feedBack,
                             std::string documentoCertificado, int perfilAcesso, TLog inconsistencia);
    virtual ~TfrChromium_eCAC_DCTFWeb() = default;

    // Begins the navigation; the end comes as step 18 or 19 of the feedback.
    virtual void Inicia();
    // The period being worked on, as text; empty when none.
    virtual std::string getPerAtual() const { return {}; }

protected:
    TDadosDCTFWeb dados_;
    TLog log_;
    TFeedBack feedBack_;
    std::string documentoCertificado_;
    int perfilAcesso_;
    TLog inconsistencia_;
};

}  // namespace pm
