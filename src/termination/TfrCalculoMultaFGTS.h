#pragma once
#include <memory>
#include <string>

#include "platform/core/Currency.h"
#include "platform/screens/paycontrols/TfrDadosComplementaresPadrao.h"

namespace pm {

class DbContext;
class TEdit_Codigo_Padrao;
class TEdit_Numerico_Padrao_VEK;
class TInconsistencias_VEK;
class TLabel;
class TManutencaoRescisao;
class TPanel;
class TRescisaoMGR;
class Transaction;
struct TBasesResc;

// "Valores para fins rescisórios": the FGTS figures of the employee's termination in the month (the
// previous month's, the month's, the 13th salary's), the base for termination purposes that the
// person types, the balance it leaves and the fine. Opened by the termination entry with eight
// positions: company, employee (texts), the "FGTS mês anterior" box (TBoolean_VEK), the competence
// (text YYYYMM), the company edit, the inconsistency list, the termination controller and the
// screen's TBasesResc (both as TObjetoNaLista, or nothing). Confirming stores the base and the
// balance and posts the month's payroll to the accounting again, all in one transaction.
class TfrCalculoMultaFGTS : public TfrDadosComplementaresPadrao {
public:
    explicit TfrCalculoMultaFGTS(TComponent* owner);
    ~TfrCalculoMultaFGTS() override;

    void SetListaObj(const TListaObj& lista) override;

    void edBaseRescChange(TObject* sender);
    void spOnlineClick(TObject* sender);

    TLabel* lbMesAnt;
    TEdit_Numerico_Padrao_VEK* edMesAnt;
    TLabel* lbMesResc;
    TEdit_Numerico_Padrao_VEK* edMesResc;
    TLabel* lbValoresDecimo;
    TEdit_Numerico_Padrao_VEK* edValoresDecimo;
    TLabel* lbBaseResc;
    TEdit_Numerico_Padrao_VEK* edBaseResc;
    TLabel* lbSaldo;
    TEdit_Numerico_Padrao_VEK* edSaldo;
    TLabel* lbMulta;
    TEdit_Numerico_Padrao_VEK* edMulta;
    TPanel* pnMulta;
    TLabel* lbMsgOrigBase;
    TSpeedButton* spOnline;

protected:
    bool Confirma() override;
    bool PodeFecharForm() override;
    void FormClose(TCloseAction& action) override;

private:
    DbContext& Db() const;
    void pVerificaCalcCol();
    void SetValoresDecimoTerceiro();
    void LancaValoresNoBasesRescisao();
    void SetaValoresSaldoEMulta();
    bool ProcessoConfirma();
    // The audit entry of the base confirmed, written in `t`.
    void SetLogEvent(Transaction& t, bool alteracao, Currency novo, Currency anterior);
    void Categoria();

    std::unique_ptr<TBasesResc> FBasesProprias;
    TBasesResc* FBases = nullptr;
    std::unique_ptr<TRescisaoMGR> FRescisao;
    TManutencaoRescisao* FDadosRescisao = nullptr;
    TEdit_Codigo_Padrao* FEditEmpresa = nullptr;
    TInconsistencias_VEK* Inconsistencias = nullptr;
    TForm* FDono = nullptr;
    int FCodEmp = 0;
    int FCodCol = 0;
    int FReferencia = 0;
    bool FTemRescisaoGravada = false;
    // The figures of the month as the query gives them (BDFGTSMES unreduced, BDFGTSMESANT).
    Currency FMesQuery, FMesAntQuery, FSaldoQuery, FPercQuery;
    Currency FValBaseAnt;
    Currency FValSaldoRescAnt;
    std::string categoria_;
};

}  // namespace pm
