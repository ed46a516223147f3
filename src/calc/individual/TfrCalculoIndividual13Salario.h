#pragma once
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Currency.h"
#include "platform/paycontrols/model/TInconsistenciasCalc.h"
#include "platform/screens/paycontrols/TfrPadraoCalculo_Individual.h"

namespace pm {

class TCalculo_13Salario;
class TRHF_COLCON_MVINCMGR;
class TStringGrid;

// "Cálculo de 13º salário individual": the 13th salary of one employee, due in December, on the
// 13th-salary engine. One 13th a year: one stored in another month of the year is replaced (when
// the new one is saved, in the same transaction), recalculated in its own month, or left alone.
// Before the first calculation the company decides how a negative complement is discounted.
class TfrCalculoIndividual13Salario : public TfrPadraoCalculo_Individual {
public:
    explicit TfrCalculoIndividual13Salario(TComponent* owner);
    ~TfrCalculoIndividual13Salario() override;

    TSpeedButton* spImpressora;
    TTabSheet* tsMV;
    TStringGrid* sgMV;

    void SetListaObj(const TListaObj& lista) override;

    void edCODCOLEnter(TObject* sender);
    void edCODCOLExit(TObject* sender);
    void edREFFNExit(TObject* sender);
    // Outside December the 13th is not recalculated: the person is told why.
    void spRecalcular13Click(TObject* sender);
    void spImpressoraClick(TObject* sender);

protected:
    void FormCreate() override;

    std::string GetConsultaBasesFormName() override { return "TfrConsultaBases13Sal"; }
    // After the frame's objects, the 13th-salary rows of the other employment links.
    void SetListaObjBases(TListaObj& lista) override;
    void BeforeGridVerbasEnter(bool& pode) override;
    bool PodeEntrarGrid() override;
    void AntesDeLerGravado() override;
    void AposLerGravado(const TCalculoGravado& gravado) override;
    void CarregaFolha() override;
    void AntesDoCalculo() override;
    void AposCalculo() override;
    // The 13th of another month it replaces goes with the save; the apportionment follows it.
    void AntesDeGravarCalculo() override;
    void AposGravarCalculo() override;
    // The other employment links whose 13th is still to be calculated first keep it from being saved.
    void pFimContabilizacao() override;
    void AntesDeExcluirCalculo() override;
    void SetDadosLogGrava(std::vector<std::string>& linhas) override;
    void SetDadosLogExclui(std::vector<std::string>& linhas) override;
    SqlCommand GetSqlHistorico() override;
    void AfterOnLoadOrExecuteCalculo() override;
    void LimpaOutrasInformacoes() override;

private:
    TRHF_COLCON_MVINCMGR* FDAOMultVinc = nullptr;
    // The 13th the employee has stored for the year: the month it is paid in (0: none) and the
    // eSocial statement it was sent with.
    struct TGravado {
        int referencia = 0;
        std::string idDemonstrativo;
    };
    TGravado Gravado13DoAno();
    // The month the company the employee was transferred from paid his 13th of the year (0: none).
    int Gravado13DaOrigem();
    // The company's decision on a negative complement, asked before the first calculation: "Sim"
    // records it for the year; "Não" records nothing. The calculation goes on either way.
    void ValidaEstouro13();
    std::string NotaDezembro() const;
    // The row's engine, of the 13th salary.
    TCalculo_13Salario& Calculo() const;

    Currency FLiquido;
    // The 13th of another month of the year that the one calculated now replaces when saved.
    TGravado substituido_;
};

}  // namespace pm
