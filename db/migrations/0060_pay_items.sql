-- The pay-item register (verbas) and the standing verbas sim / nao of the employee.
--
-- Classification BDCLAVER is a dotted code read by its prefixes; each level narrows the one
-- before:
--   level 1, 1 character ("0"): the payroll the item belongs to: 0, 7 and 8 the normal (and
--     complementary) payroll, 1 the loose payroll, 2 the salary advance, 4 the 13th-salary
--     advance, 5 and 6 the 13th salary and its complement, 9 the items common to every payroll
--     (statutory withholdings, salario-familia, informative items);
--   level 2, 5 characters ("0.006"): the family of items inside that payroll (0.001 salary,
--     0.005 DSR, 0.006 overtime, 0.007 absences, 9.010 statutory withholdings, 9.050
--     salario-familia ...);
--   level 3, 7 characters ("9.010.0"): the kind inside the family (9.010.0 INSS);
--   level 4, 9 characters ("9.010.0.1"): the class the engines and reports recognise, and the
--     unit of the print order (9.010.0.1 INSS of the vacation);
--   level 5, 13 characters ("9.010.0.1.001"): the pay item itself.
-- Rows with a classification of levels 1 to 4 are the groups of the chart; only level-5 rows are
-- pay items that a calculation produces.
--
-- BDTIPOCODVER: 0 earning (provento), 1 deduction (desconto), 2 informative (listed, counted in
-- neither total).
-- BDINSSVER, BDIRVER, BDFGTSVER: the base the item takes part in: 0 none, 1 the month's payroll,
-- 2 the vacation, 3 the 13th salary. BDBASESFVER: 1 when it is in the salario-familia base.
-- The other incidences are flags 'TRUE' / 'FALSE'.
-- The three formulas are texts of the formula language; empty where the engine computes the item
-- itself (statutory items) or where the month's entry gives the value.
CREATE TABLE KPX_BASE_TVERBAS (
    BDCODVER           INTEGER NOT NULL,
    BDDESCVER          VARCHAR(60) NOT NULL,
    BDDESCREDVER       VARCHAR(20),
    BDCLAVER           VARCHAR(20) NOT NULL,
    BDTIPOCODVER       INTEGER DEFAULT 0 NOT NULL,
    BDORDEMVER         INTEGER DEFAULT 0 NOT NULL,
    BDTIPOREFVER       INTEGER DEFAULT 0 NOT NULL,
    BDHEVER            NUMERIC(18,4) DEFAULT 0,
    BDINSSVER          INTEGER DEFAULT 0 NOT NULL,
    BDIRVER            INTEGER DEFAULT 0 NOT NULL,
    BDFGTSVER          INTEGER DEFAULT 0 NOT NULL,
    BDBASESFVER        INTEGER DEFAULT 0 NOT NULL,
    BDDSRVER           VARCHAR(5) DEFAULT 'FALSE' NOT NULL,
    BDRAISVER          VARCHAR(5) DEFAULT 'FALSE' NOT NULL,
    BDPISVER           VARCHAR(5) DEFAULT 'FALSE' NOT NULL,
    BDMEDIA13VER       VARCHAR(5) DEFAULT 'FALSE' NOT NULL,
    BDMEDIAFERVER      VARCHAR(5) DEFAULT 'FALSE' NOT NULL,
    BDFORMULAREFAUXVER VARCHAR(5000),
    BDFORMULAREFVER    VARCHAR(5000),
    BDFORMULAVALVER    VARCHAR(5000),
    BDATIVOVER         VARCHAR(5) DEFAULT 'TRUE' NOT NULL,
    PRIMARY KEY (BDCODVER),
    CONSTRAINT CK_KPX_BASE_TVERBAS_TIPO CHECK (BDTIPOCODVER IN (0, 1, 2)),
    CONSTRAINT CK_KPX_BASE_TVERBAS_INCID CHECK (BDINSSVER BETWEEN 0 AND 3 AND BDIRVER BETWEEN 0 AND 3
                                                AND BDFGTSVER BETWEEN 0 AND 3)
);
CREATE UNIQUE INDEX UQ_KPX_BASE_TVERBAS_CLAVER ON KPX_BASE_TVERBAS (BDCLAVER);

-- Verbas sim of an employee: formulas per verba and start date (date parts, 0 = not typed)
CREATE TABLE KPXF_EMP_TVSCOL (
    BDCODEMP           INTEGER NOT NULL,
    BDCODCOL           INTEGER NOT NULL,
    BDCODVER           INTEGER NOT NULL,
    BDDIAINIVSCOL      INTEGER DEFAULT 0 NOT NULL,
    BDMESINIVSCOL      INTEGER DEFAULT 0 NOT NULL,
    BDANOINIVSCOL      INTEGER DEFAULT 0 NOT NULL,
    BDDIAFIMVSCOL      INTEGER,
    BDMESFIMVSCOL      INTEGER,
    BDANOFIMVSCOL      INTEGER,
    BDFORMULAREFCOL    VARCHAR(5000),
    BDFORMULAVALCOL    VARCHAR(5000),
    BDFORMULAREFAUXCOL VARCHAR(5000),
    PRIMARY KEY (BDCODEMP, BDCODCOL, BDCODVER, BDDIAINIVSCOL, BDMESINIVSCOL, BDANOINIVSCOL)
);

-- Verbas nao of an employee: condition per verba and validity, as the other entities
CREATE TABLE KPXF_EMP_TVNCOL (
    BDCODEMP      INTEGER NOT NULL,
    BDCODCOL      INTEGER NOT NULL,
    BDCODVER      INTEGER NOT NULL,
    BDDIAINIVNCOL INTEGER DEFAULT 0 NOT NULL,
    BDMESINIVNCOL INTEGER DEFAULT 0 NOT NULL,
    BDANOINIVNCOL INTEGER DEFAULT 0 NOT NULL,
    BDDIAFIMVNCOL INTEGER,
    BDMESFIMVNCOL INTEGER,
    BDANOFIMVNCOL INTEGER,
    BDREFINIVNCOL INTEGER DEFAULT 0 NOT NULL,
    BDREFFIMVNCOL INTEGER,
    BDFERIASVNCOL VARCHAR(5) DEFAULT 'FALSE',
    BD13VNCOL     VARCHAR(5) DEFAULT 'FALSE',
    BDDESCCONDCOL VARCHAR(5000),
    PRIMARY KEY (BDCODEMP, BDCODCOL, BDCODVER, BDDIAINIVNCOL, BDMESINIVNCOL, BDANOINIVNCOL, BDREFINIVNCOL)
);
