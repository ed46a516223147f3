-- What the individual normal-payroll screen reads besides the engine's results.

-- The automated payroll run marks the calculations it stored, so that a later manual save can
-- tell the checking centre that its conference no longer holds.
ALTER TABLE KPXF_EMP_TFOLHANORMAL ADD BDFOLHAAUTOMATICA VARCHAR(5) DEFAULT 'FALSE';

-- Organisation of an employee's multiple employment links by CPF over a range of competences
-- (BDREFFIM 0 = open-ended); BDMODIFICADO 'TRUE' when a link changed after it was organised.
CREATE TABLE KPXF_MVAUT (
    BDCODEMP     INTEGER NOT NULL,
    BDCODCOL     INTEGER NOT NULL,
    BDREFINI     INTEGER NOT NULL,
    BDREFFIM     INTEGER,
    BDCPF        VARCHAR(11),
    BDMODIFICADO VARCHAR(5) DEFAULT 'FALSE',
    CONSTRAINT PK_KPXF_MVAUT PRIMARY KEY (BDCODEMP, BDCODCOL, BDREFINI)
);
