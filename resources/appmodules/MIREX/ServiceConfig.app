; The employer module's service configuration, loaded into the host's service library at the start of
; the sub-application. The service library takes the classes from the plug-ins' registrations.
[ServiceConfig]
SubAppCode=M7
