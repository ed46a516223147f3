#pragma once
#include <memory>
#include <string>

#include "platform/screens/paycontrols/TfrDadosComplementaresPadrao.h"

namespace pm {

class DbContext;
class TComponent;
class TEdit_Codigo_Search_Folha;
class TEdit_Codigo_Search_VEK;
class TEdit_Competencia_VEK;
class TImage;
class TLabel;
class TProvisaoMGR;

// One kind of zeroed accrual as data: the two dialogs differ only by it.
struct TDescritorProvisaoZerada {
    const char* classe = "";
    const char* titulo = "";
    const char* competencia = "";  // the competence edit's name
    const char* dicaCodigos = "";  // the hint of the code edits
    const char* erro = "";         // followed by the failure's message
    std::unique_ptr<TProvisaoMGR> (*manager)(DbContext&, TComponent*) = nullptr;
};

// Records the accrual of the month before the competence typed with zero values, for the companies
// and employees chosen, so that the next accrual run starts again from that competence. The whole
// selection is written in one transaction: a failure writes nothing and is told, never followed by
// the success message. An empty company selection means every company and is confirmed first.
class TfrProcessoProvisaoZerado_Padrao : public TfrDadosComplementaresPadrao {
public:
    static constexpr const char* kSucesso = "Processo realizado com sucesso!";
    static constexpr const char* kTodasEmpresas =
        "Nenhuma empresa foi informada: os valores zerados serão incluídos para todas as empresas. Confirma?";
    static constexpr const char* kSemCompetencia = "Informe a competência a partir da qual a provisão deve recomeçar.";

    TfrProcessoProvisaoZerado_Padrao(TComponent* owner, const TDescritorProvisaoZerada& descritor);
    ~TfrProcessoProvisaoZerado_Padrao() override;

    TLabel* lbCODEMP;
    TEdit_Codigo_Search_VEK* edCODEMP;
    TLabel* lbCODCOL;
    TEdit_Codigo_Search_Folha* edCODCOL;
    TLabel* lbCompetencia;
    TEdit_Competencia_VEK* edCompetencia;
    TImage* iminfoCompetencia;

    void SetListaObj(const TListaObj& lista) override;
    // How often the progress window was refreshed in the last confirmation.
    int AtualizacoesProgresso() const { return atualizacoes_; }

protected:
    void FormCreate() override;
    void FormDestroy() override;
    bool Confirma() override;
    // The confirmation's work: false when it did not complete (told to the user).
    bool ProcessoConfirma();

    TProvisaoMGR* FDAOProvisao = nullptr;

private:
    const TDescritorProvisaoZerada& descritor_;
    std::unique_ptr<TProvisaoMGR> manager_;
    int atualizacoes_ = 0;
};

}  // namespace pm
