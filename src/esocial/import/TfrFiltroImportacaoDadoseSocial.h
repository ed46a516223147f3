#pragma once
#include <memory>
#include <string>

#include "platform/paycontrols/conferencia/TContextoTolve.h"
#include "platform/vekcontrols/TfrProcesso_Empresa_Padrao_VEK.h"

namespace pm {

class ILeitorDeclaracoesECAC;
struct TBuscaTransmissaoDCTFWeb;
class TCheckBox;
class TGroupBox;
class TScreenUserConfig;
enum class TPeriodoDCTFWeb : int;

// "Importação de dados do e^Social.": the import of a company's eSocial data. Of its options this
// screen has the DCTFWeb transmission status ("Busca de status de transmissão"): the company's
// declarations of a span of references read from the e-CAC portal with its access code and
// password, one KPX_EMP_DCTFWEB row per reference. A company set inactive is refused. The person's
// choices are restored when the screen opens and kept when it closes (ScreenUserConfig).
//
// Object list (SetListaObj), when a task opens it by class name to run the search unattended:
//   0  TObjetoNaLista<TBuscaTransmissaoDCTFWeb>: the task's search (reference, span, checking-centre
//      context), which the screen takes, and where it answers what it refused
class TfrFiltroImportacaoDadoseSocial : public TfrProcesso_Empresa_Padrao_VEK {
public:
    static constexpr const char* kCaption = "Importação de dados do e^Social.";
    static constexpr const char* kSemInicioDCTFWeb =
        "A data de obrigatoriedade da DCTFWeb não está informada no cadastro de empresas.";
    static constexpr const char* kEmpresaInativa = "Empresa inativa. Ative a empresa para realizar a sincronização.";
    // The site code of the e-CAC access in TCONFIG_ACESSOSITEGOV.
    static constexpr int kSiteECAC = 29;

    explicit TfrFiltroImportacaoDadoseSocial(TComponent* owner);
    ~TfrFiltroImportacaoDadoseSocial() override;

    TGroupBox* gbESocial;
    TGroupBox* gbDCTFWeb;
    TCheckBox* ckTransmissaoDCTF;
    TScreenUserConfig* ScreenUserConfig;
    // A check of the screen refused the run for the company.
    bool FErroAntesExportar = false;
    // The last error of an unattended run, as it went to the checking centre.
    std::string FErroTolve;

    // The reference YYYYMM and the span of the transmission-status search.
    void SetProcessoTolve(int prReferencia, TPeriodoDCTFWeb prPeriodo);
    // Where the errors of an unattended run go in the checking centre.
    void SetContextoTolve(TContextoTolve contexto) { contextoTolve_ = std::move(contexto); }
    void SetLeitorECAC(std::unique_ptr<ILeitorDeclaracoesECAC> leitor);
    void SetListaObj(const TListaObj& lista) override;
    void edCODEMPExit();

    // The transmission status of one company: Error (after filing it) for a missing DCTFWeb
    // start, missing access or a portal that fails; stored rows are kept then.
    void ImportarTransmissaoDCTF(int empresa);

protected:
    void FormShow() override;
    void FormClose(TCloseAction& action) override;
    void Processo() override;
    void FimProcesso() override;

private:
    // The company typed in edCODEMP; 0 when none is.
    int EmpresaDigitada() const;
    // Unattended: the text to the checking centre and raised; otherwise a message of the run.
    void Falha(const std::string& texto, int empresa);

    int referencia_ = 0;
    int periodo_ = 0;
    TContextoTolve contextoTolve_;
    std::unique_ptr<ILeitorDeclaracoesECAC> leitor_;
    // The search of the task that opened the screen (borrowed from its object list), or nullptr.
    TBuscaTransmissaoDCTFWeb* busca_ = nullptr;
};

}  // namespace pm
