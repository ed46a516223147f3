-- The automatic control of multiple links belongs to the person, not to one of his contracts: a
-- row per CPF (with its mask, "999.999.999-99") and code within the CPF, from BDREFINI to BDREFFIM
-- (0 = open-ended, stored as 0 so that the entries it wrote, open-ended too, compare equal).
-- The new shape is built beside the old table, which the next migrations carry over and replace.
CREATE TABLE KPXF_MVAUT_CPF (
    BDCPF        VARCHAR(14) NOT NULL,
    BDCODMVAUT   INTEGER NOT NULL,
    BDREFINI     INTEGER NOT NULL,
    BDREFFIM     INTEGER DEFAULT 0,
    BDMODIFICADO VARCHAR(5) DEFAULT 'FALSE',
    CONSTRAINT PK_KPXF_MVAUT_CPF PRIMARY KEY (BDCPF, BDCODMVAUT)
);
