-- The company's chart of accounts as the suite's accounting module keeps it: each standard chart
-- (BDCODPLAPADRAO of the company) has its accounts by reduced code (BDCODTPLA), with the account's
-- classification (BDCTALON) and name.
CREATE TABLE PLANOS_TPLA (
    BDCODPLAPADRAO INTEGER NOT NULL,
    BDCODTPLA      INTEGER NOT NULL,
    BDCTALON       VARCHAR(100),
    BDNOMCTA       VARCHAR(300),
    PRIMARY KEY (BDCODPLAPADRAO, BDCODTPLA)
);

-- The online posting configuration of a company: for a system (2 the payroll), from a competence
-- on, the debit and credit accounts (reduced codes of the chart) a posting formula ("PROV13",
-- "PROV13FGTSTRAN" ...) takes; a row may hold for one cost centre (plan and code) or one
-- accounting code of a centre only, the row without them for every other.
CREATE TABLE TCONF_CONTAS_ONLINE (
    BDCODEMP     INTEGER NOT NULL,
    BDSISTEMA    INTEGER NOT NULL,
    BDREFINICIAL INTEGER NOT NULL,
    BDFORMULA    VARCHAR(30) NOT NULL,
    BDORDEM      INTEGER NOT NULL,
    BDCODCENTRO  INTEGER,
    BDCTALONCC   VARCHAR(20),
    BDCONTADEB   INTEGER,
    BDCONTACRED  INTEGER,
    PRIMARY KEY (BDCODEMP, BDSISTEMA, BDREFINICIAL, BDFORMULA, BDORDEM)
);

