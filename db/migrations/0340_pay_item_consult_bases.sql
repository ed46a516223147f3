-- The bases a pay item is shown in by the bases consults besides its statutory ones: the
-- transport-voucher base, the overtime base and the highest remuneration (of a termination).
ALTER TABLE KPX_BASE_TVERBAS ADD BDBASEVTVER VARCHAR(5) DEFAULT 'FALSE' NOT NULL;
ALTER TABLE KPX_BASE_TVERBAS ADD BDBASEHEVER VARCHAR(5) DEFAULT 'FALSE' NOT NULL;
ALTER TABLE KPX_BASE_TVERBAS ADD BDMAIORREMVER VARCHAR(5) DEFAULT 'FALSE' NOT NULL;
