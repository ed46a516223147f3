#pragma once
#include <memory>

#include "platform/core/Currency.h"
#include "platform/dao/TDAOFactory.h"

namespace pm {

// Manager of the income-tax record sheet (KPXF_EMP_TFICHAIRRF): one row per payment, with the
// calculation kind BDTIPOCALCFIR (0 normal payroll, 1 complementary, 2 advance, 3 vacation ...), its competence BDREFFIR and the month the tax
// falls in, that of the payment (BDREFIRFIR).
class TFichaIRRFMGR : public TDAOFactory {
public:
    static constexpr const char* kTable = "KPXF_EMP_TFICHAIRRF";
    static constexpr int kFolhaNormal = 0;
    static constexpr int kFolhaComplementar = 1;
    static constexpr int kFerias = 3;
    static constexpr int kDecimoTerceiro = 10;
    static constexpr int kComplemento13 = 11;
    static constexpr int kFolhaAvulsa = 50;
    // The 13th salary a loose payroll pays, taxed apart from it.
    static constexpr int kFolhaAvulsa13 = 51;
    static constexpr int kFolhaNormalRescisao = 100;
    static constexpr int kFolhaNormalRescisao13 = 101;
    static constexpr int kFolhaComplementarRescisao = 110;
    static constexpr int kFolhaComplementarRescisao13 = 111;

    TFichaIRRFMGR(DbContext& db, TComponent* owner, bool cad) : TDAOFactory(db, owner, cad, kTable) {}
    static std::unique_ptr<TFichaIRRFMGR> CreateMgr(DbContext& db, TComponent* owner, bool cad = false) {
        return std::make_unique<TFichaIRRFMGR>(db, owner, cad);
    }

    // For the bases consult of a normal payroll: the employee's other payments taxed in the month
    // of its payment (vacation, 13th salary, complementary payrolls...), by date; the normal
    // payroll of the competence itself is left out, since the consult shows it from the screen.
    bool Select_ConsultaBases(int codEmp, int codCol, int refPagamento, int competencia);

    // For the bases consult of a complementary payroll of `competencia` paid on `pagamento` (in the
    // IR month `refPagamento`): its own IR sheet lines.
    bool Select_Calculo_Complementar(int codEmp, int codCol, const TDateTime_VEK& pagamento, int refPagamento, int competencia) {
        return Select_Calculo_Complementar(codEmp, codCol, pagamento, refPagamento, competencia, competencia);
    }
    // Of a complement over the competences from `refIni` to `refFim`: the lines of each of them.
    bool Select_Calculo_Complementar(int codEmp, int codCol, const TDateTime_VEK& pagamento, int refPagamento, int refIni,
                                     int refFim);
    // And the IR month's other payments (those of other dates, or of other kinds on the same date),
    // which its IRRF was calculated with.
    bool Select_Calculo_ComplementarFF(int codEmp, int codCol, const TDateTime_VEK& pagamento, int refPagamento);

    // For the bases consult of a vacation: the employee's payments taxed in the months from
    // `refPagamentoIni` to `refPagamentoFim` (those of the vacation's payment), the vacation of the
    // acquisition start and code itself left out, by date.
    bool Select_Calculo_Ferias(int codEmp, int codCol, int refPagamentoIni, int refPagamentoFim,
                               const TDateTime_VEK& iniPerAquis, int codFe);

    // For the bases consult of a loose payroll: its IR sheet lines (company, employee, type, date).
    bool Select_Calculo_FolhaAvulsa_PLR(int codEmp, int codCol, int codTca, const TDateTime_VEK& data);

    // For the bases consult of an intermittent call paid in the IR month `refPagamento`: every line
    // of that month, the call's own among them (the consult tells them by BDCODCONTTI), by date.
    bool Select_CalculoIntermitente(int codEmp, int codCol, int competencia, int refPagamento);
    // For the bases consult of a complement of a call paid on `pagamento`: the IR month's lines but
    // the complement's own.
    bool Select_Calculo_ComplementarInt(int codEmp, int codCol, int refPagamento, int contrato, const TDateTime_VEK& pagamento,
                                        int competencia);
    // For the bases consult of a salary advance of `competencia`: the lines taxed in that month.
    bool Select_Calculo_AdiantamentoSalarial(int codEmp, int codCol, int competencia);

    // Every row of the employee's sheet, by code (the search list of the record entry).
    void Select_Consulta(int codEmp, int codCol);

    int GetTIPOCALCFIR() const { return Inteiro("BDTIPOCALCFIR"); }
    int GetREFFIR() const { return Inteiro("BDREFFIR"); }
    int GetREFIRFIR() const { return Inteiro("BDREFIRFIR"); }
    TDateTime_VEK GetDATAFIR() const { return FN("BDDATAFIR").IsNull() ? TDateTime_VEK() : FN("BDDATAFIR").AsDate(); }
    int GetCODTCA() const { return Inteiro("BDCODTCA"); }
    Currency GetVALINSSFIR() const { return Valor("BDVALINSSFIR"); }
    Currency GetPREVPRIVFIR() const { return Valor("BDPREVPRIVFIR"); }
    Currency GetBASEIRFIR() const { return Valor("BDBASEIRFIR"); }
    Currency GetVALIRFIR() const { return Valor("BDVALIRFIR"); }
    Currency GetPENALIMFIR() const { return Valor("BDPENALIMFIR"); }
    int GetCODCONTTI() const { return HasField("BDCODCONTTI") ? Inteiro("BDCODCONTTI") : 0; }

private:
    int Inteiro(std::string_view c) const { return FN(c).IsNull() ? 0 : FN(c).AsInteger(); }
    Currency Valor(std::string_view c) const { return FN(c).IsNull() ? Currency() : FN(c).AsCurrency(); }
};

}  // namespace pm
