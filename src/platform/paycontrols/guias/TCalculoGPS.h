#pragma once
#include <string>
#include <vector>

#include "platform/core/Currency.h"
#include "platform/db/DbRows.h"

namespace pm {

class Transaction;
class TTaxasEmpresa;

// How the company pays the employer's share of the social security on its payroll.
enum class TRegimeGPS {
    Normal,              // 20 % + RAT x FAP + other entities (Lei 8.212/91 art. 22 I, II, III)
    SimplesSubstituida,  // Simples Nacional outside Anexo IV: the share is in the DAS (LC 123/2006 art. 13 VI)
    SimplesAnexoIV,      // Simples Nacional Anexo IV: 20 % and RAT, no other entities (LC 123/2006 art. 18 § 5-C)
    Desonerada,          // payroll relief (Lei 12.546/2011 art. 8 and 9; re-taxation of Lei 14.973/2024)
};

// What the month's stored payrolls of a company bring to its guide.
struct TEntradaGPS {
    Currency inssSegurados;      // withheld from employees and contributors
    Currency inssContribuintes;  // of it, withheld from the partners' and other contributors' payroll pay
    Currency inssAutonomos;      // of it, withheld from the self-employed services of the month
    Currency baseEmpregados;     // employees' remuneration (maternity pay left out: STF Tema 72)
    Currency baseContribuintes;  // pay of individual contributors: partners' pro-labore, self-employed
    Currency salarioFamilia;     // paid by the company, deducted (Lei 8.213/91 art. 68)
    Currency salarioMaternidade; // paid by the company, deducted (Lei 8.213/91 art. 72 § 1)
    Currency ratAjustado;        // RAT of the CNAE x FAP, percent to four decimals
    Currency terceiros;          // other entities of the FPAS, percent
    TRegimeGPS regime = TRegimeGPS::Normal;
    // The relief's revenue of the competence: the whole and the relieved share.
    Currency receitaTotal, receitaDesonerada;
    int ano = 0;
    Currency valorMinimo;  // below it the guide is not paid this month
};

// The guide, each share rounded once to cents half up.
struct TGuiaGPS {
    Currency segurados, empresa, rat, terceiros, deducoes;
    Currency total;        // what is paid; never below zero
    Currency compensar;    // deductions beyond what is due, carried to the next guide
    bool abaixoMinimo = false;
    int codigoPagamento = 2100;  // 2100 company by CNPJ, 2003 Simples Nacional
};

TGuiaGPS CalculaGPS(const TEntradaGPS& e);

// The month's guide of each company of a run over the stored payroll of one kind. The rates (RAT
// x FAP, other entities by FPAS) and the regime are the company's data in force at the
// competence; a company with one of them missing has no guide and is named in FInconsistencias.
// The previews read the termination previews instead of the payroll.
class TCalculoGPS {
public:
    // Set from the screen before it runs.
    bool FPrevia = false;
    int FTipoCalculo = 1;          // report kind: 1 normal, 4 13th, 7 complementary, 8 loose, 18 eSocial complementary
    std::vector<int> FEmpresas;    // none: every company with stored payrolls
    std::vector<int> FColaboradores;  // none: all
    int FAnoMes = 0;               // competence YYYYMM
    int FAnoMesPag = 0;            // payment competence of the complementary kinds
    bool FAutonomos = true;        // the self-employed services of the month count (the normal payroll's guide)
    std::vector<std::string> FInconsistencias;  // companies whose guide could not be formed, and why
    // The companies of the last run left without a guide for a rate missing: Codigo_Empresa, Falta
    // (one row per missing datum, the text of FInconsistencias), for the page that prints the guide.
    DbRows FFaltasTaxas;
    // The payroll relief of each relieved company of the last run: Codigo_Empresa, Receita_Total,
    // Receita_Desonerada, Base_Remuneracao, Patronal_Integral (20 % of the pay) and Patronal_Devida.
    DbRows FDadosPBM;

    // One row per company: Codigo_Empresa, the inputs and the guide's shares (see the columns).
    DbRows ExecutaCalcGps(Transaction& leitura);
    // The inputs of one company, summed from its stored payrolls, with its rates and regime.
    TEntradaGPS Entrada(Transaction& leitura, int empresa, const TTaxasEmpresa& taxas);
    // Whether the kind pays social security at all (the advances do not).
    static bool TipoComINSS(int tipoCalculo, bool previa);
};

}  // namespace pm
