-- What the pay slips print beside the stored payroll, and the settings of the report screens.

-- The employee's number in the registration book, printed on the slip.
ALTER TABLE KPX_EMP_TCOL_ADM ADD BDFICHAREGCOL VARCHAR(30);

-- The job function told in full, which the slip prints instead of its name when asked.
ALTER TABLE KPX_FUNCOES_TFUC ADD BDDESCFUNCDET VARCHAR(1000);

-- A teacher paid by the class (aulista): the slip models show the classes instead of hours.
ALTER TABLE KPXF_EMP_TCOL_CALC ADD BDAULISTA VARCHAR(5) DEFAULT 'FALSE';

-- The contracting party a cost centre serves: its name stands for the centre on the slip.
ALTER TABLE KPX_BASE_TCUSTOM ADD BDNOMETOM VARCHAR(150);

-- Special hourly salaries of a company: the verba of each rate and how the slip names it.
CREATE TABLE KPXF_EMP_TSALHORESP (
    BDCODEMP  INTEGER NOT NULL,
    BDCODVER  INTEGER NOT NULL,
    BDDESCSHE VARCHAR(60) NOT NULL,
    CONSTRAINT PK_KPXF_EMP_TSALHORESP PRIMARY KEY (BDCODEMP, BDCODVER)
);

-- Per-employee PDFs of the company's reports protected by a password (the digits of the
-- employee's CPF); off unless the company asks for it.
ALTER TABLE TEMPRESAS ADD BDSENHAPDFCOL VARCHAR(5) DEFAULT 'FALSE' NOT NULL;
ALTER TABLE TEMPRESAS ADD CONSTRAINT CK_TEMPRESAS_SENHAPDFCOL CHECK (BDSENHAPDFCOL IN ('TRUE', 'FALSE'));

-- The company's own footer line, printed by the report models that customise their footer.
ALTER TABLE TEMPRESAS_REF ADD BDPERSONALIZACAO VARCHAR(500);

-- The values a user left on a screen, restored when he opens it again: one per component.
CREATE TABLE TUSUARIO_ITEMSTELA_CONFIG (
    BDCODUSU    INTEGER NOT NULL,
    BDTELA      VARCHAR(100) NOT NULL,
    BDCOMPNAME  VARCHAR(100) NOT NULL,
    BDCOMPVALUE VARCHAR(1000),
    CONSTRAINT PK_TUSUARIO_ITEMSTELA_CONFIG PRIMARY KEY (BDCODUSU, BDTELA, BDCOMPNAME)
);

-- The verba a loan's instalments are deducted under: the slip numbers each loan's line by its own
-- instalment ("-contract-3/24") even when two loans fall in the month. Without one the loan
-- answers every loan verba of the slip.
ALTER TABLE KPX_EMP_TPARCELAMENTOS ADD BDCODVER INTEGER;
