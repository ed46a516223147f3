-- The messages a pay slip prints under its totals, taken from the shared messages: an
-- employee's, for a competence and a kind of slip, and a company's, for a competence, printed on
-- every slip of the company. Kinds of slip: 0 normal payroll, 2 13th-salary advance, 3 13th
-- salary and its complement, 4 salary advance, 5 complementary payroll, 6 loose payroll, 7 the
-- complementary payroll with its values grouped.
CREATE TABLE KPXF_EMP_TLANMENSAGENS (
    BDCODEMP  INTEGER NOT NULL,
    BDCODCOL  INTEGER NOT NULL,
    BDREFMEN  INTEGER NOT NULL,
    BDTIPOMEN INTEGER NOT NULL,
    BDCODMEN  INTEGER NOT NULL,
    CONSTRAINT PK_KPXF_EMP_TLANMENSAGENS PRIMARY KEY (BDCODEMP, BDCODCOL, BDREFMEN, BDTIPOMEN, BDCODMEN),
    CONSTRAINT FK_KPXF_EMP_TLANMENSAGENS_MEN FOREIGN KEY (BDCODMEN) REFERENCES KPX_BASE_TMENSAGENS (BDCODMEN)
);

CREATE TABLE KPXF_EMP_TLANMENSAGENS_EMP (
    BDCODEMP INTEGER NOT NULL,
    BDREFMEN INTEGER NOT NULL,
    BDCODMEN INTEGER NOT NULL,
    CONSTRAINT PK_KPXF_EMP_TLANMENSAGENS_EMP PRIMARY KEY (BDCODEMP, BDREFMEN, BDCODMEN),
    CONSTRAINT FK_KPXF_EMP_TLANMENSAGENS_EMP FOREIGN KEY (BDCODMEN) REFERENCES KPX_BASE_TMENSAGENS (BDCODMEN)
);
