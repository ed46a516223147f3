-- The beneficiaries of an employee's alimony (pensão alimentícia), to whom the income-tax record
-- sheet rows attribute the alimony paid (KPXF_EMP_TFIPENSAO_DEP.BDCODBENEF).
CREATE TABLE KPX_EMP_TCOLCON_BENEF (
    BDCODEMP      INTEGER NOT NULL,
    BDCODCOL      INTEGER NOT NULL,
    BDCODBENEF    INTEGER NOT NULL,
    BDNOMEBENEF   VARCHAR(150) NOT NULL,
    BDCPFBENEF    VARCHAR(11),
    BDCODDPN      INTEGER,  -- the dependant the beneficiary is, when he is one
    BDPENSAOBENEF VARCHAR(5) DEFAULT 'TRUE' NOT NULL,  -- receives alimony
    CONSTRAINT PK_KPX_EMP_TCOLCON_BENEF PRIMARY KEY (BDCODEMP, BDCODCOL, BDCODBENEF),
    CONSTRAINT CK_KPX_EMP_TCOLCON_BENEF_PENSAO CHECK (BDPENSAOBENEF IN ('TRUE', 'FALSE'))
);

-- An alimony row belongs to its IR row: it goes when the row goes.
CREATE INDEX IX_KPXF_EMP_TFIPENSAO_DEP_FIR ON KPXF_EMP_TFIPENSAO_DEP (BDCODEMP, BDCODCOL, BDCODFIR);
