#pragma once
#include <string>
#include <vector>

#include "platform/db/DbRows.h"
#include "platform/report/CompactRows.h"

namespace pm {

// One accrual kind's export model as data: what makes a record, its numbered columns and the
// opening balances.
struct TDescritorExportacaoProvisao {
    struct Grupo {
        int linha = 0;
        const char* sufixo = "";
    };
    struct Medida {
        const char* titulo = "";
        const char* coluna = "";
    };
    std::vector<const char*> chave;          // a record: company, employee, competence (and period, share)
    const char* colunaLinha = "";            // the line kind of a selection row
    std::vector<const char*> camposRegistro; // the record's fields, from its first row
    std::vector<const char*> camposValor;    // the key fields of a value row
    std::vector<const char*> camposTotal;    // a company total's fields besides BDCODEMP and BDORDEM
    std::vector<Grupo> grupos;               // column g + groups x m: measure m of group g
    std::vector<Medida> medidas;
    // The columns after the groups: the opening balances (each the sum of its columns; the last
    // one their total) and the bases of the record's accrual line.
    std::vector<const char*> titulosSaldos;  // five: the amount, FGTS, INSS, PIS, TOTAL
    std::vector<std::vector<const char*>> saldos;  // four: the columns each balance sums
    std::vector<Medida> bases;
    // The groups whose rows form the opening balance: the first adds, the others subtract.
    std::vector<size_t> gruposSaldo;
    const char* colunaNome = "BDNOMCOL";
};

// The export's data sets: one record per employee (vacation: per acquisition period and share),
// the columns' titles, a value row per record and column and a total per company and column.
// Amounts stay exact (Currency).
struct TRegistrosExportacao {
    DbRows dados;   // "Dados": the record fields
    DbRows titulos; // "Titulos": BDORDEM, BDDESC
    DbRows linhas;  // "LinhasContabeis": the value key fields, BDORDEM, BDVALOR
    DbRows totais;  // "LinhasTot": BDCODEMP, the total fields, BDORDEM, BDVALORTOT
    DbRows largas;  // "Exportacao": the record fields, then each numbered column's value (C001 ..)
    // The same rows held compactly, when asked (`largas` then keeps its columns, no rows).
    report::CompactRows largasCompactas;
};

// What a caller reads of the records: the per-column rows (one per record and column, by far the
// most) only when a model reads "LinhasContabeis"; without them `linhas` keeps its columns, no rows.
struct TOpcoesExportacao {
    bool ordemAlfabetica = false;
    bool linhasPorColuna = true;
    // the wide rows into `largasCompactas`: four bytes a cell, where a value row of a hundred
    // columns per record costs forty bytes a cell
    bool largasCompactas = false;
    // the record fields as rows of their own (`dados`), beside the wide rows that begin with them;
    // without them `dados` keeps its columns, no rows
    bool dados = true;
};

// The records of the report selection `selecao` (rows in record order, a row per line kind). A
// record without a row of some line kind exports that group's columns as 0. The records end
// ordered by company and name when `ordemAlfabetica`, else by company and employee.
TRegistrosExportacao GeraRegitrosExportacao(const DbRows& selecao, const TDescritorExportacaoProvisao& descritor,
                                            bool ordemAlfabetica);
TRegistrosExportacao GeraRegitrosExportacao(const DbRows& selecao, const TDescritorExportacaoProvisao& descritor,
                                            const TOpcoesExportacao& opcoes);

// The selection's columns the records are made of: all a selection for them needs.
std::vector<std::string> ColunasLidas(const TDescritorExportacaoProvisao& descritor);
// The columns a model printing only the record fields `campos` beside the numbered columns needs:
// the records' key, line kind and numbered columns are the same as of every column; the other
// record fields, the value rows' and the totals' are null.
std::vector<std::string> ColunasLidas(const TDescritorExportacaoProvisao& descritor, const std::vector<const char*>& campos);

// The name of numbered column `n` in "Exportacao": C001, C002, ..
std::string ColunaExportacao(int n);

const TDescritorExportacaoProvisao& DescritorExportacaoProvisao13();
const TDescritorExportacaoProvisao& DescritorExportacaoProvisaoFerias();

}  // namespace pm
