#pragma once
#include <memory>

#include "platform/screens/paycontrols/TfrProcesso_Colaborador_Padrao_Folha.h"

namespace pm {

class TApuracaoValeMGR;
class TEdit_Date_Padrao_VEK;
struct TTextosVale;

// The computation (apuração) of a voucher for a company (or several), an employee (or all of
// them) and a competence: the manager computes and writes each employee's quantities; employees
// corrected by hand are kept and told. A company and a competence are required, and a period the
// host's entry locks close for the user is refused before anything is read.
class TfrProcessoLancValePadrao : public TfrProcesso_Colaborador_Padrao_Folha {
public:
    TfrProcessoLancValePadrao(TComponent* owner, const TTextosVale& textos);
    ~TfrProcessoLancValePadrao() override;

    TLabel* lbCompetencia;
    TEdit_Date_Padrao_VEK* edCompetencia;
    TSpeedButton* spImpressora;

    const TTextosVale& Textos() const { return textos_; }
    // With exactly three objects (company, employee and competence edits) the screen takes their values.
    void SetListaObj(const TListaObj& lista) override;
    void spImpressoraClick(TObject* sender);

protected:
    void FormShow() override;
    bool PodeIniciarProcesso() override;
    void InicioProcesso() override;
    void CreateDAO() override;
    void ChamaProcesso() override;
    void FimProcesso() override;
    void spConsultaClick(TObject* sender) override;

private:
    const TTextosVale& textos_;
    std::unique_ptr<TApuracaoValeMGR> mgr_;
    int apurados_ = 0;
    bool concluiu_ = false;
};

// The three edits the voucher screens hand each other, in order: company, employee, competence.
TListaObj ListaObjVale(TComponent* empresa, TComponent* colaborador, TComponent* competencia);
// Copies the three values of such a list into a screen's edits (the codes looked up); false
// when the list is not of three.
bool CopiaListaObjVale(const TListaObj& lista, TEdit_Codigo_Search_VEK& empresa, TEdit_Codigo_Search_VEK& colaborador,
                       TEdit_Date_Padrao_VEK& competencia);

}  // namespace pm
