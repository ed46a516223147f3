#pragma once
#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

#include "platform/paycontrols/guias/TFiltroGuia.h"
#include "platform/paycontrols/guias/TGuiaEmitida.h"
#include "platform/vekcontrols/TfrRelatorio_Empresa_Padrao.h"

namespace pm {

namespace report {
class ReportDataset;
}
class TEdit_Codigo_Search_VEK;
class TEdit_Competencia_VEK;
class TEdit_Date_Padrao_VEK;
class TEdit_Numerico_Padrao_VEK;
class TGuiasEmitidasMGR;
class TInconsistencias_VEK;
class TStatusBar;

// The guide screen: company, tax code and competence, then the payment date; leaving the payment
// date forwards computes the guides of the filter through the screen's guide manager
// (FDaoImposto) and shows the first; the navigation buttons walk the guides computed. Printing,
// the PDF, the export and the e-mail issue the guides (they are kept in TDARFPADRAO) and draw them
// on the form of their kind; a guide below the minimum is kept for the next competence and not
// printed. The kinds say which manager they use and what they add to the filter. A competence
// without a guide to print is a refusal, said as a warning.
class TfrProcesso_Imposto_Padrao : public TfrRelatorio_Empresa_Padrao {
public:
    // The printed form a screen draws its guides on.
    enum class TLayoutGuia { GPS, DARF, GRCS };

    TfrProcesso_Imposto_Padrao(TComponent* owner, TLayoutGuia layout);
    ~TfrProcesso_Imposto_Padrao() override;

    TLabel* lbCODIMP;
    TEdit_Codigo_Search_VEK* edCODIMP;
    TLabel* lbReferencia;
    TEdit_Competencia_VEK* edReferencia;
    TLabel* lbPgto;
    TEdit_Date_Padrao_VEK* dtPgto;
    TLabel* lbVencimento;
    TEdit_Date_Padrao_VEK* dtVencimento;
    TEdit* edCodRec;
    TEdit_Competencia_VEK* dtPeriodo;
    TEdit* edIdentificador;
    TEdit_Numerico_Padrao_VEK* edValor;
    TEdit_Numerico_Padrao_VEK* edOutrasEntidades;
    TEdit_Numerico_Padrao_VEK* edMultaJuros;
    TEdit_Numerico_Padrao_VEK* edTotal;
    TEdit* edObsImp;
    TSpeedButton* spPrimeiro;
    TSpeedButton* spAnterior;
    TSpeedButton* spProximo;
    TSpeedButton* spUltimo;
    TStatusBar* sbRelatorio;
    TInconsistencias_VEK* Inconsistencias;

    virtual void edReferenciaExit(TObject* sender);
    virtual void dtPgtoEnter(TObject* sender);
    virtual void dtPgtoExit(TObject* sender);
    void spPreviaImpressaoClick(TObject* sender) override;

    TGuiasEmitidasMGR& DaoImposto();
    const std::vector<TGuiaEmitida>& Guias() const;
    int GuiaAtual() const { return FAtual; }
    const TFiltroGuia& Filtro() const { return FFiltro; }

protected:
    void FormCreate() override;
    // Creates FDaoImposto.
    virtual void SetCriaDaoFactory() = 0;
    // The filter of the run from the screen's fields: the base fills company, competence, tax code
    // and payment date; the kinds add theirs after calling it.
    virtual void SetFiltroImposto();
    // What the kind proposes for the company and competence typed when the competence is left: the
    // tax its guide is issued under (0: none), put in an empty "Imposto:" field...
    virtual int ImpostoProposto(int /*empresa*/, int /*competencia*/) { return 0; }
    // ...and the guide's due date (empty: none), shown until the guide is computed.
    virtual TDateTime_VEK VencimentoProposto(int /*empresa*/, int /*competencia*/) { return {}; }
    // The run itself: the guides of the filter and the problems found, shown in Inconsistencias.
    virtual void pExecuteProcessoNovo();
    // The kind's own filters are typed before the payment date, whose exit computes the guides.
    void AntesDoPagamento(std::initializer_list<TWinControl*> controles);
    // Clears the fields of the guide shown.
    void LimpaGuia();
    // Shows the guide of that position (none: clears).
    void MostraGuia(int indice);
    void MontaRelatorio(report::Report& relatorio) override;
    std::string getTituloRelatorio() const override;
    // The competence typed and valid, else 0 (the field is told).
    int CompetenciaValida();
    // A warning that stops the run: a box for a person; in an unattended run, where nobody reads a
    // box, a warning of the report's list, which is what the run says.
    void AvisaGuia(const std::string& texto);

    std::unique_ptr<TGuiasEmitidasMGR> FDaoImposto;
    TFiltroGuia FFiltro;

private:
    void PropoeGuia();
    void Navega(int indice);
    void DesenhaGPS(report::Report& r, double largura);
    void DesenhaDARF(report::Report& r, double largura);

    TLayoutGuia layout_;
    int FAtual = -1;
    std::unique_ptr<report::ReportDataset> dados_;
};

}  // namespace pm
