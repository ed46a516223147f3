-- Pay items that play a role in a report or check: relation BDCODREL, field BDCAMPOREL of the
-- relation and the role of the item in it (BDTIPOCODVERREL, the ordinal of the role as text).
-- Relation 17, field 0: the items of the one-third vacation bonus check.
CREATE TABLE KPX_BASE_TPREPVERBAS_REL (
    BDCODREL        INTEGER NOT NULL,
    BDCAMPOREL      INTEGER NOT NULL,
    BDCODVER        INTEGER NOT NULL,
    BDTIPOCODVERREL VARCHAR(10),
    CONSTRAINT PK_KPX_BASE_TPREPVERBAS_REL PRIMARY KEY (BDCODREL, BDCAMPOREL, BDCODVER),
    CONSTRAINT FK_TPREPVERBAS_REL_VERBA FOREIGN KEY (BDCODVER) REFERENCES KPX_BASE_TVERBAS (BDCODVER)
);
