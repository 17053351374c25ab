#version 330 core
// SPDX-License-Identifier: GPL-3.0-or-later
in vec4 vertex;
uniform mat4 mvp;
uniform vec3 offset;
uniform vec4 color;
out vec4 vColor;

void main()
{
    gl_Position = mvp * vec4(vertex.xyz + offset, vertex.w);
    vColor = color;
}
