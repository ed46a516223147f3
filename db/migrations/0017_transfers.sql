-- Transfers of employees between companies of the group.

-- A contract leaves its company by transfer once, so the origin is the key; the destination
-- stays empty when the receiving company is not in this database.
CREATE TABLE KPX_EMP_TTRANSCOL (
    BDCODEMPORIG INTEGER NOT NULL,
    BDCODCOLORIG INTEGER NOT NULL,
    BDCODEMPDEST INTEGER,
    BDCODCOLDEST INTEGER,
    BDDATATRF    DATE,
    BDREFTRF     INTEGER,
    BDCODPTRAN   INTEGER,  -- reason of the transfer (302 when imported from eSocial)
    BDCNPJEMP    VARCHAR(14),  -- CNPJ of the previous employer
    CONSTRAINT PK_KPX_EMP_TTRANSCOL PRIMARY KEY (BDCODEMPORIG, BDCODCOLORIG)
);
